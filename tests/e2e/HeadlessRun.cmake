# The binary loads a scene headless, runs N frames and exits 0; without its font it does not start;
# a broken scene names its file and exits non-zero; a bad option is named; a script drives the
# loading scene to the menu through the desktop host; --log FILE copies the log into a file.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(headless)

haulway_run(ARGS --scene Loading --frames 30)

file(WRITE ${HAULWAY_WORK}/assets/scenes/Broken.json
     "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}")
# Without its font the game does not start: a message, not screens without text.
haulway_run(ASSETS ${HAULWAY_WORK}/assets ARGS --scene Broken --frames 1 EXIT 1
            ERROR "cannot start: no font for the game's texts [(][^)]*assets/fonts/DejaVuSans.ttf: no such file[)]")
file(COPY ${ASSETS_DIR}/fonts DESTINATION ${HAULWAY_WORK}/assets)
haulway_run(ASSETS ${HAULWAY_WORK}/assets ARGS --scene Broken --frames 1 EXIT NONZERO
            ERROR "Broken.json: object 'A', component NoSuchThing: unknown component type")

haulway_run(ARGS --help OUTPUT "--headless.*--profile.*--script.*--size")
haulway_run(ARGS --size 1024by768 EXIT NONZERO ERROR "--size: '1024by768' is not WxH")

# The desktop host shows no start-up ad, so it reports it closed (CloseAd) as the loading scene
# starts, and the menu follows one second later; the loading scene still sends "openad" at 1 s,
# which the host log records. The coins written survive the process.
haulway_run(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.script HOST "^openad\n")
file(WRITE ${HAULWAY_WORK}/read.script "profile get-int coins #=> ok 42\n")
haulway_run(SCRIPT ${HAULWAY_WORK}/read.script)
# --log FILE: the debug log's lines land in the file too; a file that cannot be written stops the run.
haulway_run(ARGS --scene Menu --frames 30 --log ${HAULWAY_WORK}/game.log)
file(READ ${HAULWAY_WORK}/game.log logged)
if(NOT logged MATCHES "WWW Error: no cross-promotion server is set\n")
  message(FATAL_ERROR "the log file lacks the menu's lines:\n${logged}")
endif()
haulway_run(ARGS --scene Menu --frames 1 --log ${HAULWAY_WORK}/no/such/folder/game.log EXIT 1
            ERROR "cannot write the log file .*no/such/folder/game.log")
message(STATUS "e2e headless ok")

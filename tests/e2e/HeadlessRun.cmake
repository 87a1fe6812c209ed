# The binary loads a scene headless, runs N frames and exits 0; a broken scene names its file and
# exits non-zero; a script drives the loading scene to the menu through the desktop host.
include(${CMAKE_CURRENT_LIST_DIR}/HaulwayRun.cmake)
haulway_e2e_workdir(headless)

haulway_run(ARGS --scene Loading --frames 30)

file(WRITE ${HAULWAY_WORK}/assets/scenes/Broken.json
     "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}")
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
message(STATUS "e2e headless ok")

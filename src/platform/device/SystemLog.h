#pragma once
// The system's log as the debug log's output: standard error on the desktop, logcat (through
// SDL_Log) on Android, where standard error goes nowhere.
namespace hw {

// Makes it the debug log's one output for the rest of the run.
void UseSystemLog();

}  // namespace hw

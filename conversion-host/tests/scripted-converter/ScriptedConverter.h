// The converter for tests: a plug-in registering "Transmute" whose behaviour a
// test writes into a script file, and which reports every call it gets.
//
// The test names a folder in the environment variable below (with a trailing
// backslash); the converter reads "script.txt" from it and appends one line
// per call to "report.txt". It only works inside the conversion host: loaded
// by any other program it stays inert, so the test program's own plug-in
// loader can load it too.
//
// Script lines (one keyword and its arguments; '#' starts a comment line):
//   load_delay_ms <ms>        sleep that long while the library loads
//   init_fails                InitInstance answers false
//   start_refusals <n>        Start answers false n times before it starts
//   stop_refusals <n>         Stop answers false n times before it stops
//   task_ms <ms>              after its events the task runs that long
//   progress_first_only       GetProgress writes only its first value
//   raise_in_start            the events are raised inside the Start call that
//                             starts (the host's main thread), not on a worker
//   Initialization|GettingInfo|SetPosFailed <task>
//   FileInfo <task> <low> <high>
//   FileStart <task> <v1> <v2> <v3> <v4> <text up to the line end, UTF-8>
//   FileStartFill <task> <v1> <v2> <v3> <v4> <character code> <count>
//   Failed|Notify <task> <value>
//   Burst <n> <fileinfo every k, 0 for none>
//             n times: Failed(0, i), Notify(0, 1000000 + i), every 10th
//             FileStart(0, "burst <i>", i, -i, 2 * i, 7) and every k-th FileInfo(0, i, 1)
//   Sleep <ms>
//
// Report lines: "load", "create", "InitInstance <0|1>", "SetEventSink",
// "SetOptions <hex>", "AddTask <hex>", "Start <0|1>", "Stop <0|1>",
// "GetProgress <0|1> <progress>", "Pause", "Resume", "SetFlags <0|1> <0|1>",
// "event <name> <accepted 0|1>" for each event raised (for FileInfo: its answer),
// "events done", "Release".
#pragma once

#define SCRIPTED_CONVERTER_FOLDER_VARIABLE L"SCRIPTED_TRANSMUTE_DIR"

// The editor's sample files in the data folder.
#pragma once

namespace zrdata {

// Makes the folders "Levels", "Rooms", "Areas" and "Data" and writes "Levels\Sample.zrl" (one
// level of one walled room with a "World Start"), "Rooms\Sample.zrr" (that room) and
// "Areas\Sample.zra" (its level area). Answers the number of files written, or -1 when one
// cannot be written.
int MakeEditorSamples();

}  // namespace zrdata

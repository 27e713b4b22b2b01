// FreshGameState: returns the game's process-wide objects to what a new process starts with.
//
// The registry, the upgrade manager and the kit live for the whole process, so without this a
// test program run in one process would hand one test's screen flags, upgrade levels and kit
// results to the next. Call it after the settings store points at the test's fresh file: the
// upgrade manager is created again on its next use and reads the stored counts from there.
#pragma once

namespace testsupport {

// The registry's fields back to what a new one starts with (its defaults, the tutorial's state
// read from the store), the upgrade manager dropped, the kit reset.
void resetGameSingletons();

}  // namespace testsupport

#pragma once
// Runs a test program's tests with a temporary folder of the program's own (TMPDIR), which it removes when they
// have run. What the tests leave there goes with it, the scratch of death tests' children included: a child
// ends with _exit, before any destructor of its own removes what it made, and a "threadsafe" child, which runs
// the program again, makes its own folder inside its parent's.
int runAllTestsInAScratchFolderOfTheirOwn(int argc, char** argv);

#pragma once

// The whole run of the game; returns the process exit status.
int runGame(int argc, char** argv);

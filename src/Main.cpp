/*
 * Hands the command line to runGame and returns its result as the process's exit code.
 */
#include "GameLogic/Run/GameRun.h"

int main(int argc, char** argv)
{
    return runGame(argc, argv);
}

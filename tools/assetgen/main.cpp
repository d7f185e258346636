/*
 * Runs the three generators in turn on the folder given as the one argument. Exit code 2 means a
 * wrong call, 1 a generator that threw.
 */
#include <exception>
#include <iostream>

#include "Generators.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: assetgen <assets folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path assetsDir = argv[1];
        generateMeshes(assetsDir);
        generateTextures(assetsDir);
        generateScreens(assetsDir);
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

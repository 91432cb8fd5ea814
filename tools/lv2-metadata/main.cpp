// vesk-lv2-metadata BUNDLE PLUGIN_CLASS_URI
//
// Mends the .ttl files in an LV2 bundle that the framework's wrapper wrote at build time
// (MetadataRepair.h says what it changes). The build runs it right after the wrapper's own step.

#include "MetadataRepair.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: vesk-lv2-metadata BUNDLE PLUGIN_CLASS_URI\n";
        return 2;
    }

    const std::filesystem::path bundle (argv[1]);

    try
    {
        std::vector<TurtleFile> files;

        if (! std::filesystem::is_directory (bundle))
            throw std::runtime_error (bundle.string() + ": not an LV2 bundle folder");

        // Everything is read and mended before anything is written.
        for (const auto& entry : std::filesystem::directory_iterator (bundle))
            if (entry.path().extension() == ".ttl")
                files.emplace_back (entry.path().string());

        if (files.empty())
            throw std::runtime_error (bundle.string() + ": holds no .ttl files");

        for (auto& file : files)
            repairLv2Metadata (file, argv[2]);

        for (const auto& file : files)
            file.save();
    }
    catch (const std::exception& e)
    {
        std::cerr << "vesk-lv2-metadata: " << e.what() << '\n';
        return 1;
    }

    return 0;
}

#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace pondermill {

// Makes a folder of the test's own in the temporary folder, its name prefix and a unique
// end; gives its path, or an empty one when it cannot be made.
inline std::string MakeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Makes path, and any parents it lacks, and gives it perms; gives path.
inline std::string MakeDirectory(const std::string& path, std::filesystem::perms perms)
{
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, perms);
    return path;
}

}  // namespace pondermill

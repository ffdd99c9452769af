#include "window_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "no_window_report.h"

namespace {

// The module's file, relative to the program's folder, and its entry point.
constexpr char kWindowModulePath[] = PONDERMILL_WINDOW_MODULE;
constexpr char kRunWindowSymbol[] = "pondermill_run_window";

}  // namespace

int RunWindowModule(int& argc, char** argv, const ActivationSubscription& subscribe)
{
    // Found from the program's own file, so that the build tree and an installed tree, in
    // any prefix, both work.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string module = (program.parent_path() / kWindowModulePath).lexically_normal().string();
    void* handle = error ? nullptr : dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    auto* runWindow = handle != nullptr
                          ? reinterpret_cast<decltype(&pondermill_run_window)>(dlsym(handle, kRunWindowSymbol))
                          : nullptr;
    if (runWindow == nullptr) {
        pondermill::ReportNoWindow("the window module does not load: " +
                                   (error ? module + ": " + error.message() : std::string(dlerror())));
        return EXIT_FAILURE;
    }
    return runWindow(&argc, argv, &subscribe);
}

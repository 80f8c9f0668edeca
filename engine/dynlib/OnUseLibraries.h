#pragma once
// SDL2, SDL2_image, SDL2_ttf and libcurl are opened on the first call of one of their
// functions, not at the start of the process (see cmake/LoadOnUse.cmake): a headless run
// that never opens a window, decodes an image, draws text or fetches a URL never maps them
// and the ~85 libraries they depend on. Callers use the libraries' own headers and functions
// as usual; this header only tells what has been opened.
#include <string>
#include <vector>

namespace engine {

class OnUseLibraries {
public:
    // The sonames of the on-use libraries that are in the process so far.
    static std::vector<std::string> Loaded();
    // The address of `function` in the on-use library `soname`, opening the library when it is
    // not yet open; null with the reason in `error` when it cannot be opened or lacks it.
    static void* Find(const std::string& soname, const std::string& function, std::string& error);
    // Opens every on-use library now (a window run does, before its first frame, so that no
    // frame waits for one); a library that cannot be opened is logged and left for its first
    // call to report.
    static void OpenAll();
};

}  // namespace engine

#include "platform/qt/FontSetupAhead.h"

#include <dlfcn.h>

FontSetupAhead::FontSetupAhead() {
    // The font configuration library is the one Qt's font database loads
    // (fontconfig); it is looked up in the program as loaded, so that where
    // Qt finds its fonts another way nothing is done.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"))) thread_ = std::thread(init);
}

FontSetupAhead::~FontSetupAhead() { Wait(); }

void FontSetupAhead::Wait() {
    if (thread_.joinable()) thread_.join();
}

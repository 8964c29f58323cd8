// Loads the system's font configuration on a thread of its own while a
// program makes its application object, so that the first widget with text
// finds it ready instead of reading the configuration files itself.
#pragma once

#include <thread>

class FontSetupAhead {
public:
    FontSetupAhead();  // starts the load
    ~FontSetupAhead();  // waits for it
    FontSetupAhead(const FontSetupAhead&) = delete;
    FontSetupAhead& operator=(const FontSetupAhead&) = delete;

    // Waits until the load has finished. Call it before the first widget is
    // made: a load still running would be repeated, not awaited, by Qt's own.
    void Wait();

private:
    std::thread thread_;
};

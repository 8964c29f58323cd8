// The utilities object of the program (school codes and other shared helpers).
#pragma once

class MoxUtilities {
public:
    MoxUtilities();
    virtual ~MoxUtilities();
    MoxUtilities(const MoxUtilities&) = delete;
    MoxUtilities& operator=(const MoxUtilities&) = delete;
};

extern MoxUtilities gUtilities;

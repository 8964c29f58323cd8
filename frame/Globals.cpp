// The frame's global objects, in the order they must be built; they are
// destroyed in the reverse order when the program ends.
#include <string>

#include "common/RpxXml.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxDirectory.h"
#include "frame/MoxHooks.h"
#include "frame/MoxUtilities.h"

std::string gProgramIniPath{"program.ini"};
MoxDiagnostics gDiagnostics;
RpxXml gRpxXml;
MoxtnConfiguration gConfig;
MoxtnDirectory gDirectory;
MoxUtilities gUtilities;

MoxFrameHooks& FrameHooks()
{
    static MoxFrameHooks hooks;
    return hooks;
}

MoxConfiguration* GetConfiguration()
{
    return &gConfig;
}

MoxDirectory* GetDirectory()
{
    return &gDirectory;
}

MoxUtilities* GetUtilities()
{
    return &gUtilities;
}

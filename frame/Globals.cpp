// The frame's global objects, in the order they must be built; they are
// destroyed in the reverse order when the program ends.
#include <string>

#include "common/RpxXml.h"
#include "common/StartOrder.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxDirectory.h"
#include "frame/MoxHooks.h"
#include "frame/MoxUtilities.h"

std::string gProgramIniPath MOX_START_ORDER(kStartProgramIni){"program.ini"};
MoxDiagnostics gDiagnostics MOX_START_ORDER(kStartDiagnostics);
RpxXml gRpxXml MOX_START_ORDER(kStartRpxXml);
MoxtnConfiguration gConfig MOX_START_ORDER(kStartConfiguration);
MoxtnDirectory gDirectory MOX_START_ORDER(kStartDirectory);
MoxUtilities gUtilities MOX_START_ORDER(kStartUtilities);

MoxFrameHooks& FrameHooks() {
    static MoxFrameHooks hooks;
    return hooks;
}

MoxConfiguration* GetConfiguration() { return &gConfig; }

MoxDirectory* GetDirectory() { return &gDirectory; }

MoxUtilities* GetUtilities() { return &gUtilities; }

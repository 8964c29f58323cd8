// The season's global objects, in the order they must be built; they are
// destroyed in the reverse order when the program ends. The report-XML writer
// between the diagnostics and the configuration lives with its type in
// common/RpxXml.cpp.
#include <string>

#include "common/StartOrder.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/MoxUtilities.h"

std::string gProgramIniPath MOX_START_ORDER(kStartProgramIni){"program.ini"};
MoxDiagnostics gDiagnostics MOX_START_ORDER(kStartDiagnostics);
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

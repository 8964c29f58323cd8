/*
 * Counts the living holds and calls the hook, when one is installed, only as the count leaves or
 * reaches zero.
 */
#include "season/UserInputHold.h"

#include "season/MoxHooks.h"

namespace {

int gInputHolds = 0;

}  // namespace

UserInputHold::UserInputHold() {
    if (gInputHolds++ == 0 && FrameHooks().holdUserInput) FrameHooks().holdUserInput(true);
}

UserInputHold::~UserInputHold() {
    if (--gInputHolds == 0 && FrameHooks().holdUserInput) FrameHooks().holdUserInput(false);
}

bool UserInputHold::Active() { return gInputHolds > 0; }

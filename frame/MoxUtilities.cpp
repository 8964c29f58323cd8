#include "frame/MoxUtilities.h"

MoxUtilities::MoxUtilities() = default;
MoxUtilities::~MoxUtilities() = default;

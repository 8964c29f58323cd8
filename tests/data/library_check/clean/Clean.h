// A Qt-free folder that includes only what it may.
#pragma once
#include <string>
#include <queue>

#include "Local.h"
#include "base/Base.h"
#include "clean/Local.h"
// #include <QString>

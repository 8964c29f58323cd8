// A Qt-free folder that includes only what it may.
#pragma once
#include <queue>
#include <string>

#include "Local.h"
#include "base/Base.h"
#include "clean/Local.h"
// #include <QString>

#pragma once
#include <QtCore/qobject.h>

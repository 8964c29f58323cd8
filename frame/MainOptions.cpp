/*
 * Builds the shared options group on the first call, whoever makes it.
 */
#include "frame/MainOptions.h"

MainOptions& GetMainOptions() {
    static MainOptions options;
    return options;
}

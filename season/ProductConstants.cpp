/*
 * Copies the product table field by field into the configuration, from which the season code takes
 * its file extensions and XML roots. A field added to ProductConstants reaches the configuration
 * only through a line of its own here.
 */
#include "season/ProductConstants.h"

#include "season/MoxConfiguration.h"

void ApplyProductConstants(MoxConfiguration& config, const ProductConstants& product) {
    config.title = product.title;
    config.version = product.version;
    config.buildDate = product.buildDate;
    config.notice = product.notice;
    config.iconFileName = product.iconFileName;
    config.shortName = product.shortName;
    config.sportCode = product.sportCode;
    config.teamsExt = product.teamsExt;
    config.rosterExt = product.rosterExt;
    config.gamesExt = product.gamesExt;
    config.gameExt = product.gameExt;
    config.teamsRoot = product.teamsRoot;
    config.gamesRoot = product.gamesRoot;
    config.rosterRoot = product.rosterRoot;
    for (int i = 0; i < 3; ++i) config.playerFieldCaption[i] = product.playerFieldCaption[i];
}

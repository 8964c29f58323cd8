#include "match/Propagate.h"

GamesPushResult ChangeTeamIdInGames(MoxConfiguration* /*config*/, const std::string& /*oldId*/,
                                    const std::string& /*newId*/) {
    return {};
}

GamesPushResult RenamePlayerInGames(MoxConfiguration* /*config*/, const std::string& /*teamId*/,
                                    const std::string& /*oldName*/, const std::string& /*newName*/) {
    return {};
}

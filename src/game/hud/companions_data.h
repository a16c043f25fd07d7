#pragma once
// Authoring-time tables the running game does not read: the companions by name, and the props a
// cutscene may use.
#include <memory>
#include <string>
#include <vector>

namespace ph {

struct Sprite;

struct CompanionsData {
    struct Companions {
        std::string companionObj;  // resource path of the template
        std::string companionName;
    };
    std::vector<Companions> CompanionsArray;
};

struct PropsRoles {
    std::string ObjectName;
    std::shared_ptr<Sprite> ObjectImage;
    std::string Object;  // resource path of the template
};

struct PropsData {
    std::vector<PropsRoles> propsList;
};

}  // namespace ph

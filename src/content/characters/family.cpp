/*
 * Describes how the eight family members look and registers a builder for each of them. A look is
 * plain data: one function per family fills in sizes, colours and flags by member name, and
 * FamilyLook picks between the two. RegisterFamilies walks both families and ties each path to a
 * function that hands the name and look to BuildHuman.
 */
#include "content/characters/family.h"

#include <string>

#include "engine/resources/resources.h"

namespace ph::content {
namespace {

// Family one: fair, warm colours, a boy. Family two: darker skin, cooler and brighter clothes, a girl.
HumanLook FamilyOne(std::string_view member) {
    // Fields that a branch leaves alone keep HumanLook's defaults, so a member lists just what
    // sets it apart.
    HumanLook l;
    if (member == "Mother") {
        l.height = 0.9f;
        l.build = 0.88f;
        l.skin = Color::Hex("#F5CDB0");
        l.hair = Color::Hex("#A0472A");
        l.hairStyle = HairStyle::Ponytail;
        l.top = Color::Hex("#F08A7E");
        // With a skirt, BuildHuman paints the pelvis in the top's colour, so equal top and bottom
        // read as a one-piece dress.
        l.bottom = Color::Hex("#F08A7E");
        l.shoes = Color::Hex("#8C3B3B");
        l.accent = Color::Hex("#FFF4E0");
        l.skirt = true;
        l.shortSleeves = true;
    } else if (member == "Kid") {
        l.height = 0.58f;
        l.build = 0.95f;
        // The head grows before the whole body shrinks: the radius is 0.25 * 1.3 = 0.325, which
        // the height of 0.58 then brings down to about 0.19.
        l.headSize = 1.3f;
        l.skin = Color::Hex("#F5CDB0");
        l.hair = Color::Hex("#C8641E");
        l.hairStyle = HairStyle::Spiky;
        l.top = Color::Hex("#6CC070");
        l.bottom = Color::Hex("#4F86C6");
        l.shoes = Color::Hex("#E05A47");
        l.accent = Color::Hex("#F5D142");
        l.shorts = true;
        l.shortSleeves = true;
    } else if (member == "Grandma") {
        l.height = 0.82f;
        l.build = 1.12f;
        l.stoop = 1.0f;
        l.skin = Color::Hex("#EBC2A3");
        l.hair = Color::Hex("#DADAE2");
        l.hairStyle = HairStyle::Bun;
        l.top = Color::Hex("#9B7BC4");
        l.bottom = Color::Hex("#6C5A8C");
        l.shoes = Color::Hex("#5A4636");
        l.accent = Color::Hex("#F7E3F0");
        l.skirt = true;
        l.longSkirt = true;
        l.glasses = true;
    } else {  // Father
        l.height = 0.97f;
        l.build = 1.05f;
        l.skin = Color::Hex("#F2C7A5");
        l.hair = Color::Hex("#5A3A22");
        l.hairStyle = HairStyle::Short;
        l.top = Color::Hex("#4F86C6");
        l.bottom = Color::Hex("#3B4A6B");
        l.shoes = Color::Hex("#4A3426");
        l.accent = Color::Hex("#FFFFFF");
        l.moustache = true;
    }
    return l;
}

HumanLook FamilyTwo(std::string_view member) {
    HumanLook l;
    if (member == "Mother") {
        l.height = 0.92f;
        l.build = 0.95f;
        l.skin = Color::Hex("#9A623F");
        l.hair = Color::Hex("#2A1C17");
        l.hairStyle = HairStyle::Curly;
        l.top = Color::Hex("#2FA59A");
        l.bottom = Color::Hex("#F2EDE4");
        l.shoes = Color::Hex("#2FA59A");
        l.accent = Color::Hex("#F5B942");
        l.shortSleeves = true;
    } else if (member == "Kid") {
        l.height = 0.55f;
        l.build = 0.9f;
        l.headSize = 1.32f;
        l.skin = Color::Hex("#9A623F");
        l.hair = Color::Hex("#2A1C17");
        l.hairStyle = HairStyle::Pigtails;
        l.top = Color::Hex("#F28DB2");
        l.bottom = Color::Hex("#F28DB2");
        l.shoes = Color::Hex("#F5D142");
        l.accent = Color::Hex("#F5D142");
        l.skirt = true;
        l.shortSleeves = true;
    } else if (member == "Grandma") {
        l.height = 0.84f;
        l.build = 0.98f;
        l.stoop = 0.8f;
        l.skin = Color::Hex("#7E4E33");
        l.hair = Color::Hex("#F4F1EA");
        l.hairStyle = HairStyle::Curly;
        l.top = Color::Hex("#5E9E6E");
        l.bottom = Color::Hex("#3F5B4A");
        l.shoes = Color::Hex("#3A2C24");
        l.accent = Color::Hex("#FFF4E0");
        l.skirt = true;
        l.longSkirt = true;
        l.glasses = true;
        // The apron takes the accent colour and replaces the three buttons.
        l.apron = true;
    } else {  // Father
        l.height = 1.0f;
        l.build = 1.22f;
        l.skin = Color::Hex("#8D5A3B");
        l.hair = Color::Hex("#1E1714");
        l.hairStyle = HairStyle::Bald;
        l.top = Color::Hex("#F5B942");
        l.bottom = Color::Hex("#6B4F3A");
        l.shoes = Color::Hex("#2F2A28");
        l.accent = Color::Hex("#8A5A3C");
        // This flag brings a moustache as well, because BuildFace adds one for either flag.
        l.beard = true;
        l.glasses = true;
    }
    return l;
}

}  // namespace

HumanLook FamilyLook(int family, std::string_view member) {
    // Just 1 picks family two; 0 and other numbers, negative ones included, fall to family one.
    return family == 1 ? FamilyTwo(member) : FamilyOne(member);
}

void RegisterFamilies() {
    for (int family = 0; family < 2; ++family) {
        for (std::string_view member : kFamilyMembers) {
            const std::string name(member);
            const HumanLook look = FamilyLook(family, member);
            // Name and look are captured by value because both locals end with this pass of the
            // loop. Path numbers are one above the index: family 0 with "Mother" gives
            // "CutscenesData/family1/Mother".
            Resources::Register(std::string(kFamilyPaths[static_cast<std::size_t>(family)]) + "/" + name,
                                [name, look] { return BuildHuman(name, look); });
        }
    }
}

}  // namespace ph::content

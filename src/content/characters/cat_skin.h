#pragma once
// The pet's skins: fur colour and pattern, eye colour, and what it wears (a hat or cap, glasses,
// hair). One record per card of the skin shop, index 0 the ginger tabby every player starts with.
// ApplyCatSkin recolours a built cat and swaps its accessories; applying another skin later undoes
// everything the last one added.
#include <array>
#include <string>

#include "engine/object/component.h"
#include "engine/render/color.h"

namespace ph {
class GameObject;
}

namespace ph::content {

enum class CatPattern {
    Tabby,     // stripes of `marking` over `fur`, cream belly and paws
    Solid,     // one colour all over
    Bicolour,  // `fur` with a `belly`-coloured bib, muzzle and socks (a tuxedo)
    Points,    // pale `fur`, `marking` on the ears, face, paws and tail tip
    Calico,    // white with patches of `patch` and `marking`
    Spotted,   // `fur` with round `marking` spots
};

struct CatSkin {
    std::string name;
    CatPattern pattern = CatPattern::Tabby;
    Color fur = Color::Hex("#F39A45");
    Color marking = Color::Hex("#C4611F");
    Color belly = Color::Hex("#FFE7C7");
    Color patch = Color::Hex("#F39A45");
    Color eyes = Color::Hex("#8CC152");
    Color nose = Color::Hex("#F2A0A0");
    float stripes = 0.75f;  // strength of the tabby bands
    bool isHairs = false;
    bool isHat = false;  // wears `hatOrCap` (a hat or a cap)
    bool isGlasses = false;
    std::string hatOrCap;  // template path under "Skins/"
    std::string hair;
    std::string glasses;
};

inline constexpr int kCatSkinCount = 10;

// The ten skins, in shop order.
const std::array<CatSkin, kCatSkinCount>& CatSkins();
// Skin `index`, or the default skin for an index outside the shop (a damaged save, say).
const CatSkin& CatSkinAt(int index);

// Remembers which skin a cat wears; ApplyCatSkin keeps it current.
class CatLook : public Component {
public:
    CatSkin skin;
};

// Which part of the cat a shape is, so a skin knows how to colour it.
enum class CatPart { Fur, Belly, Paw, Muzzle, EarOuter, TailTip, Iris, Nose, Patch, Spot };
class CatPartTag : public Component {
public:
    CatPart part = CatPart::Fur;
    int variant = 0;  // patches alternate between two colours
};

// Recolours the cat built by BuildCat and gives it the skin's accessories. False (and nothing
// changes) when `cat` is not such a cat.
bool ApplyCatSkin(GameObject* cat, const CatSkin& skin);

// The accessory templates the skins name ("Skins/TopHat", ...). RegisterCharacters calls it.
void RegisterCatAccessories();

}  // namespace ph::content

#pragma once
// A sprite tinted by `color` over the object's rect: stretched, 9-sliced, or filled part-way
// (a status bar, a radial timer). A null sprite draws a plain colour.
#include <memory>
#include <string_view>

#include "engine/ui/graphic.h"

namespace ph {

struct Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { OriginLeftOrBottom = 0, OriginRightOrTop = 1 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A filled image keeps the sprite's 9-slice border (a rounded bar that fills).
    bool fillKeepsBorder = true;

    // Sets the sprite by name and picks Sliced for sprites that have a border.
    void SetSprite(std::string_view name);
    void SetSprite(std::shared_ptr<Sprite> value);

    void Paint(const UiPaintContext& context) override;
};

}  // namespace ph

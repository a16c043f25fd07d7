// Authored content: scenes, templates, levels, menus, sprites and sounds.
namespace ph::content {}

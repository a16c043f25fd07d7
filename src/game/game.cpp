// The game: one folder per subsystem.
namespace ph::game {}

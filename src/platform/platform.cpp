// The platform stand-ins live beside this file, one folder per SDK.
namespace ph::platform {}

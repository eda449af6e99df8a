# Navigation: navmesh building (Recast), queries (Detour) and agents (DetourCrowd).
# Private: no Recast or Detour type appears in the engine's public headers.
list(APPEND WARDEN_PRIVATE_LIBS Recast::Recast Recast::DetourCrowd Recast::Detour)

#pragma once

/// What the last race frame spent its time on. The race screen writes these every frame and the
/// frame loop prints them when a frame runs long (TROV_HITCH). Main thread only.
namespace trov::hitch {

inline int ticks = 0;  ///< simulation ticks run
inline double ticks_ms = 0;
inline double env_ms = 0;      ///< the environment pass
inline double collect_ms = 0;  ///< collecting draw items
inline double draw_ms = 0;
inline float race_t = 0;  ///< race time
inline float x = 0;       ///< the player's position
inline float z = 0;
inline int smoke = 0;  ///< particles drawn
inline int meshes = 0;

}  // namespace trov::hitch

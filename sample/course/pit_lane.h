#pragma once

/// The one design of pit lane, in metres: distances from the start line (negative before it) and
/// offsets to the right of the centre line.
namespace trov::sample::pit {

constexpr double kTurnIn = -158;  ///< Cars leave the racing line...
constexpr double kEntry = -100;   ///< ...and are in the lane here.
constexpr double kLimitStart = -85;
constexpr double kLimitEnd = 75;
constexpr double kRelease = 105;  ///< A player takes over again.
constexpr double kAiRelease = 135;
constexpr double kRejoin = 170;  ///< Back on the racing line.

constexpr int kBoxCount = 8;
constexpr double kFirstBox = -50;
constexpr double kBoxSpacing = 14;

/// The outer wall opens between the first two distances and closes between the last two.
constexpr double kOpenStart = -160;
constexpr double kOpenEnd = -120;
constexpr double kCloseStart = 130;
constexpr double kCloseEnd = 190;

/// The island between the lane and the road.
constexpr double kIslandStart = -90;
constexpr double kIslandEnd = 95;
constexpr double kIslandLeft = 8.6;
constexpr double kIslandRight = 9.4;

constexpr double kFastLane = 12.5;
constexpr double kBoxLane = 16.5;
constexpr double kOuterWall = 20;

}  // namespace trov::sample::pit

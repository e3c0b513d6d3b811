// The digit objects shown before a room's star gates: how many stars are still missing.
//
// The room's start builds them for every star gate (AddStarGateDigits); the collision pass,
// whenever it counts a star, shows the new number on every star gate (SetStarGateNumber).
#pragma once

#include <cstdint>

class ZRObject;
class ZRWall;

// Name of the digit objects; the room's stop deletes every object of this name.
inline constexpr const char* kStarGateNumberName = "#StarGateNumber";

// Pushes three new objects named kStarGateNumberName at the head of `objects`, 10 units in
// front of the gate (midpoint + 10 x normal), turned from the midpoint towards that point:
// the tens digit of n (template 129 + n / 10) 1.7 units to one side along the wall, the units
// digit (129 + n % 10) 1.7 units to the other, and the ring (template 139) between them, which
// pulses when n is 0. n is limited to 0..99 first.
void AddStarGateDigits(const ZRWall& wall, int32_t n, ZRObject*& objects);

// Deletes every object of the list named kStarGateNumberName, then adds the digits of n
// (limited to 0..99) before every wall of the list whose StarGate is set.
void SetStarGateNumber(ZRObject*& objects, ZRWall* walls, int32_t n);

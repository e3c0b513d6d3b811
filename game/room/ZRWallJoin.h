// Joining the collision shapes of neighbouring walls of a room's wall list, so that walls
// built end to end collide as one.
//
// The level loader, after reading a room, joins all its walls at once (JoinAllWalls); the
// editor calls JoinWallEdges and JoinWallCorners after it adds a wall. Walls must have been
// Setup (their normals and lengths are used).
#pragma once

class ZRWall;

// For every other wall n of the list whose normal is within about 25 degrees of w's (dot
// product >= 0.9): each collision sphere of n that lies within 0.1 of a collision sphere of w,
// both placed in the room, switches the shape sets of both spheres (on each wall its own
// sphere's set): to 0 while w is shown, to 3 while it fades in (dropped once it is shown), to
// 1 otherwise. Sets outside the wall's words are left alone.
void JoinWallEdges(ZRWall* walls, ZRWall& w);

// For every other wall n of the list whose normal is exactly perpendicular to w's: when n's
// first point lies within 0.1 of w's second point, w's corner word := 1 while w is shown, 2
// while it fades in, 0 otherwise.
void JoinWallCorners(ZRWall* walls, ZRWall& w);

// Every wall's corner word := 0, then, for each wall in list order, JoinWallEdges and then
// JoinWallCorners: the same words in the same order, found through an index over the spheres
// and the walls' first points instead of every pair of walls.
void JoinAllWalls(ZRWall* walls);

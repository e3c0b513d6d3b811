// The per-step behaviours of the templates that the room's behaviour walk dispatches to
// (ZRRoom::UpdateObjects, ZRRoomObjects.cpp), each run for an object with Health above 0 after
// the walk's common part and before the object's own Update.
#pragma once

class TavrelCommandLine;
class TavrelInput;
class ZRAvatar;
class ZRElectriped;
class ZRGuy;
class ZRObject;
class ZRRoom;

// Template 7: look, control, act, score, mode, state (ZRGuyBehaviour.cpp).
void UpdateGuyBehaviour(ZRRoom* room, ZRGuy* guy, ZRAvatar* avatar, float dt);

// The electriped's head and its chain of segments (ZRElectripedBehaviour.cpp).
void UpdateElectripedBehaviour(ZRRoom* room, ZRElectriped* electriped, ZRAvatar* avatar, float dt);
// One body segment or the tail of an electriped (templates 32 and 33), plain objects the head
// made (ZRElectripedBehaviour.cpp).
void UpdateElectripedSegmentBehaviour(ZRRoom* room, ZRObject* segment, float dt);

// Every other template with a behaviour of its own: attractors, saws, launchers, nests,
// stations, chasers, bombs, flamers, portals, pylons, breakable creatures, gunners, grabbers,
// bobbing objects, mines, shape changers, stickies, the vortex and darts
// (ZRTemplateBehaviours.cpp and its siblings). Templates without one do nothing here.
void UpdateTemplateBehaviour(ZRRoom* room, ZRObject* object, ZRAvatar* avatar, TavrelInput* input,
                             TavrelCommandLine* queue, float dt);
// The phase that every bobbing object (template 54) advances: one value for the whole
// program, starting at 0 (tests set it back).
float& BobbingPhase();

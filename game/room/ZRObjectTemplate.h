// The per-template object definition (one OBJECTDEF%d section of Objects.tvi) and the global
// template table that room objects take their template from.
#pragma once

#include <cstdint>

struct ZRObjectTemplate {
  char Name[50] = {};
  char Mesh[100] = {};               // mesh file name, looked up ignoring case
  char EditorCategory[50] = "None";  // editor hot menu
  float ScaleXYZ = 1.0f;             // uniform draw scale
  float Radius = 1.0f;               // copied to the body
  float Mass = 1.0f;                 // copied to the body
  float ShockForce = 1.0f;
  int32_t MaxHP = 0;                 // starting health
  float OrientX = 0.0f;
  float OrientY = 0.0f;
  float OrientZ = 0.0f;
  int32_t Fixed = 0;                 // sets the body's fixed flag
  int32_t Habitable = 0;
  int32_t Gravity = 0;
  int32_t Static = 0;                // sets the object's Static
  float SndRange = 0.0f;
  int32_t SndBncPriority = 0;
  int32_t HaloType = -1;             // -1: no halo
  float HaloScale = 1.0f;
  int32_t Index = -1;                // the entry's own index once loaded
};

// The template table published by the loader (not owned by the global).
ZRObjectTemplate* GetObjectTemplates();
int32_t GetObjectTemplateCount();
void SetObjectTemplates(ZRObjectTemplate* templates, int32_t count);

// Entry `index` of the table, or null when the number lies outside it.
ZRObjectTemplate* FindObjectTemplate(int32_t index);

// The template of objects whose number lies outside the table (the game also uses numbers
// such as 1200 or 3100 for objects it makes itself): every member at its constructed value,
// so such an object has radius 1, mass 1, no mesh and no hit points of its own.
ZRObjectTemplate* OutOfTableTemplate();

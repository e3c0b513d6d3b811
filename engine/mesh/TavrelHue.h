// Hue, saturation and value conversions, and the hue shift of RGBA colours that rooms and the
// developer keys apply to mesh materials.
#pragma once

// Hue in degrees [0, 360), saturation and value in [0, 1]. Black gives saturation 0 and hue
// -1; a grey (no spread between the components) gives saturation 0 and hue -1 too.
void RgbToHsv(float r, float g, float b, float* h, float* s, float* v);
// Any hue is first brought into [0, 360); saturation 0 gives grey of the value.
void HsvToRgb(float h, float s, float v, float* r, float* g, float* b);
// `out` = `in` with its hue turned by `degrees`; the alpha of `out` becomes 1. `in` and `out`
// may be the same colour.
void ShiftHue(const float in[4], float degrees, float out[4]);

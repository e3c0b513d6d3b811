// Procedurally painted textures: the text box, the particle sprites, the linear wall's strips,
// the fire and smoke frame sequences, the halos and the six faces of the sky box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/images.h"

namespace zrdata {

// A colour from 0..1 parts (clamped), opaque.
uint32_t Argb(double r, double g, double b);
// Smooth value noise in 0..1, the same everywhere for the same arguments.
double Noise(double x, double y, uint32_t seed);
double Fractal(double x, double y, uint32_t seed, int octaves);

platform::Image Paint(uint32_t width, uint32_t height, const std::function<uint32_t(double u, double v)>& pixel);
// Writes the image to a game path as BMP or JPEG (by the extension); false when it cannot.
bool SaveImage(const std::string& game_path, const platform::Image& image);

// Writes every texture the game loads by name below the current working folder. Answers the
// number of files written, or -1 when one could not be written.
int MakeTextures();

}  // namespace zrdata

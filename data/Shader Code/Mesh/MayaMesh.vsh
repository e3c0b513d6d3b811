// Lit mesh: the environment light and up to four point lights, colour and transparency
// ramps by facing ratio, incandescence scaled by the glow strength (what the glow pass sees).
#version 120

uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform vec4 vecEye;
uniform vec4 vecEyeDir;

uniform vec4 LightEnvColor;
uniform vec4 vecLightEnv;  // direction towards the environment light
uniform vec4 vecLight1;    // position (w: unused)
uniform vec4 vecLight2;
uniform vec4 vecLight3;
uniform vec4 vecLight4;
uniform vec4 light1Color;
uniform vec4 light2Color;
uniform vec4 light3Color;
uniform vec4 light4Color;
uniform float Intensity1;
uniform float Intensity2;
uniform float Intensity3;
uniform float Intensity4;
uniform float Fade1;
uniform float Fade2;
uniform float Fade3;
uniform float Fade4;

uniform vec4 color;
uniform vec4 transRamp0;
uniform vec4 transRamp1;
uniform vec4 incaRamp0_0;
uniform vec4 incaRamp0_1;
uniform vec4 incaRamp1_0;
uniform vec4 incaRamp1_1;
uniform float glow;
uniform float fade;

// The colour goes out as the vertex colour (gl_FrontColor), clamped to 0..1.

// Point lights fall off with the square of the distance; at 10 units a light of intensity 1
// gives half its colour.
const float kLightReach2 = 100.0;

vec3 SafeNormalize(vec3 v) {
  float len = length(v);
  return len > 0.0 ? v / len : vec3(0.0);
}

vec3 PointLight(vec3 p, vec3 n, vec4 light, vec4 light_color, float intensity, float light_fade) {
  vec3 to_light = light.xyz - p;
  float d2 = dot(to_light, to_light);
  float lambert = max(dot(n, SafeNormalize(to_light)), 0.0);
  return light_color.rgb * (intensity * light_fade * lambert * kLightReach2 / (kLightReach2 + d2));
}

void main() {
  gl_Position = matWorldViewProj * gl_Vertex;
  vec3 p = (matWorld * gl_Vertex).xyz;
  vec3 n = SafeNormalize((matWorld * vec4(gl_Normal, 0.0)).xyz);
  float facing = abs(dot(n, SafeNormalize(vecEye.xyz - p)));

  // Half-Lambert for the environment light, so that the sides turned away are not black.
  float env = dot(n, SafeNormalize(vecLightEnv.xyz)) * 0.5 + 0.5;
  vec3 light = LightEnvColor.rgb * env * env;
  light += PointLight(p, n, vecLight1, light1Color, Intensity1, Fade1);
  light += PointLight(p, n, vecLight2, light2Color, Intensity2, Fade2);
  light += PointLight(p, n, vecLight3, light3Color, Intensity3, Fade3);
  light += PointLight(p, n, vecLight4, light4Color, Intensity4, Fade4);
  light = max(light, vec3(0.0));

  vec3 trans = mix(transRamp1.rgb, transRamp0.rgb, facing);
  vec3 inca0 = mix(incaRamp0_1.rgb, incaRamp0_0.rgb, facing);
  vec3 inca1 = mix(incaRamp1_0.rgb, incaRamp1_1.rgb, facing);
  vec3 inca = mix(inca0, inca1, facing);

  float opacity = clamp(1.0 - (trans.r + trans.g + trans.b) / 3.0, 0.0, 1.0);
  gl_FrontColor = vec4(color.rgb * light + inca * glow, opacity * fade);
}

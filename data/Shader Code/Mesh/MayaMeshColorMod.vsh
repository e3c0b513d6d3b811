// Colour-modulated mesh: the unlit mesh with its colour and opacity multiplied by colorMod.
#version 120

uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform vec4 vecEye;
uniform vec4 vecEyeDir;

uniform vec4 color;
uniform vec4 colorMod;
uniform vec4 transRamp0;
uniform vec4 transRamp1;
uniform vec4 incaRamp0_0;
uniform vec4 incaRamp0_1;
uniform vec4 incaRamp1_0;
uniform vec4 incaRamp1_1;
uniform float glow;
uniform float fade;

// The colour goes out as the vertex colour (gl_FrontColor), clamped to 0..1.

vec3 SafeNormalize(vec3 v) {
  float len = length(v);
  return len > 0.0 ? v / len : vec3(0.0);
}

void main() {
  gl_Position = matWorldViewProj * gl_Vertex;
  vec3 p = (matWorld * gl_Vertex).xyz;
  vec3 n = SafeNormalize((matWorld * vec4(gl_Normal, 0.0)).xyz);
  float facing = abs(dot(n, SafeNormalize(vecEye.xyz - p)));

  vec3 trans = mix(transRamp1.rgb, transRamp0.rgb, facing);
  vec3 inca0 = mix(incaRamp0_1.rgb, incaRamp0_0.rgb, facing);
  vec3 inca1 = mix(incaRamp1_0.rgb, incaRamp1_1.rgb, facing);
  vec3 inca = mix(inca0, inca1, facing);

  float opacity = clamp(1.0 - (trans.r + trans.g + trans.b) / 3.0, 0.0, 1.0);
  gl_FrontColor = vec4((color.rgb + inca * glow) * colorMod.rgb, opacity * fade * colorMod.a);
}

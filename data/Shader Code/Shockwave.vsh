// Shockwave sphere: how far each point is from facing the eye, so that the rim shows strongest.
#version 120

uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform vec4 vecEye;
uniform vec4 vecEyeDir;

varying float rim;

vec3 SafeNormalize(vec3 v) {
  float len = length(v);
  return len > 0.0 ? v / len : vec3(0.0);
}

void main() {
  gl_Position = matWorldViewProj * gl_Vertex;
  vec3 p = (matWorld * gl_Vertex).xyz;
  vec3 n = SafeNormalize((matWorld * vec4(gl_Normal, 0.0)).xyz);
  rim = 1.0 - abs(dot(n, SafeNormalize(vecEye.xyz - p)));
}

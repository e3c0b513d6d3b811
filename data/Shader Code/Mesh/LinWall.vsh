// Linear walls and beams: placed vertices with their texture coordinates.
#version 120

uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform vec4 vecEye;
uniform vec4 vecEyeDir;

void main() {
  gl_Position = matWorldViewProj * gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
}

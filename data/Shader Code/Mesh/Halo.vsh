// Halo quads: the corner through matWorldViewProj, its texture coordinates passed on.
#version 120

uniform mat4 matWorldViewProj;

void main() {
  gl_Position = matWorldViewProj * gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
}

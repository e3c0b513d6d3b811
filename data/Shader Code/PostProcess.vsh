// The glow chain's full-target quad: corners given in screen pixels arrive already in clip
// space; their texture coordinates pass on.
#version 330 compatibility

void main() {
  gl_Position = gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
}

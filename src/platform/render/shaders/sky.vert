// The sky: one triangle over the whole view, made from the vertex number alone (no buffer).
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}

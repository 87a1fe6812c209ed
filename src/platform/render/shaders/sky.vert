// The sky: one triangle over the whole view, made from the vertex number alone (no buffer). Each
// corner's ray runs from the near plane to the far one; a ray is linear across the screen, so the
// fragment shader only normalises what is interpolated.
uniform mat4 uInvViewProj;
out vec2 vNdc;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vNdc = p;
  vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}

// Lit and unlit meshes, drawn instanced: the model matrix and tint come per instance.
// The sun and the ambient light from sky and ground change slowly across a surface, so they are
// worked out here, once a vertex; the fragment shader adds the shadow, the lamps and the fog (a
// big flat quad's corners can lie far out in the fog while its middle is near).
// Vertex shaders run at high precision by default in GLSL ES; the world position feeds the lamps,
// so it stays highp on its way to the fragment shader too.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGround;
uniform float uLit;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec3 vAmbient;
out vec3 vSun;
out vec3 vShadow;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  // The cofactor matrix keeps normals square to their surfaces under any scale, with no inverse
  // per vertex; a mirrored model turns them back out.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize(cofactor * aNormal) * sign(dot(m[0], cross(m[1], m[2])));
  vNormal = n;
  if (uLit > 0.5) {
    vAmbient = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
    vSun = uSunColor * max(dot(n, -uSunDir), 0.0);
  } else {
    vAmbient = vec3(1.0);
    vSun = vec3(0.0);
  }
  vShadow = (uShadowViewProj * world).xyz * 0.5 + 0.5;
  vUv = aUv;
  vColor = aColor * iColor;
  gl_Position = uViewProj * world;
}

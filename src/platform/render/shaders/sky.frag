// Each pixel's colour follows how high its ray looks. highp: the ray comes from the inverse
// view-projection of points on the near and far planes, whose difference mediump loses entirely
// (the whole sky would take the horizon's colour).
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uZenith;
uniform vec4 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = clamp(dir.y * 2.0, 0.0, 1.0);
  vec3 below = uHorizon.rgb * 0.8;
  vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uZenith.rgb, sqrt(up)) : mix(uHorizon.rgb, below, clamp(-dir.y * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}

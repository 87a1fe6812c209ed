// Each pixel's colour follows how high its ray looks, with the sun's (or moon's) disc and a halo
// round it. highp: the ray is the difference of points on the near and far planes, which mediump
// loses entirely (the whole sky would take the horizon's colour).
precision highp float;
in vec2 vNdc;
in vec3 vRay;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec3 uToSun;
uniform vec4 uDisc;  // colour, and the cosine of the disc's radius in w; a black disc: none
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = clamp(dir.y * 2.0, 0.0, 1.0);
  vec3 below = uHorizon.rgb * 0.8;
  vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uZenith.rgb, sqrt(up)) : mix(uHorizon.rgb, below, clamp(-dir.y * 4.0, 0.0, 1.0));
  float toward = dot(dir, uToSun);
  float edge = 1.0 - uDisc.w;
  float disc = smoothstep(uDisc.w - edge * 0.15, uDisc.w + edge * 0.15, toward);
  float halo = pow(max(toward, 0.0), 48.0) * 0.35;
  c = mix(c, uDisc.rgb, disc) + uDisc.rgb * halo * (1.0 - disc);
  fragColor = vec4(c, 1.0);
}

// Sun, ambient and up to four point lights, then distance fog. highp throughout: world positions
// are hundreds of units from the origin and fog squares a distance, both beyond what a phone's
// mediump (about three decimal digits) keeps.
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform float uUseTex;
uniform float uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPos[4];    // xyz, range in w
uniform vec3 uPointColor[4];
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uUseTex > 0.5) c *= texture(uTex, vUv);
  vec3 rgb = c.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 toLight = uPointPos[i].xyz - vWorld;
      float dist = length(toLight);
      float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      light += uPointColor[i] * max(dot(n, toLight / max(dist, 0.0001)), 0.0) * fall * fall;
    }
    rgb = c.rgb * light;
  }
  if (uFogDensity > 0.0) {
    float f = uFogDensity * length(vWorld - uEye);
    rgb = mix(uFogColor.rgb, rgb, clamp(exp(-f * f), 0.0, 1.0));
  }
  fragColor = vec4(rgb, c.a);
}

// Colours need no more than mediump; coordinates into the text atlas do,
// or small glyphs would be sampled off their texels.
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }

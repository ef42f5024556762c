#version 100
// Glow: the texture brightened by u_dodgeMult, meant to be added onto what lies below.
precision mediump float;
uniform sampler2D u_texture0;
uniform float u_dodgeMult;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(texel.rgb * (1.0 + u_dodgeMult), texel.a * v_color.a);
}

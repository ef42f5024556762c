#version 100
// The texture with no transparency at all.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = vec4(texture2D(u_texture0, v_texCoord).rgb, 1.0);
}

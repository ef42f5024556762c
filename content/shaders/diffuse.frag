#version 100
// The flat vertex colour.
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = v_color;
}

#version 100
// The texture multiplied by the vertex colour: white pictures and fonts take any colour.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = texture2D(u_texture0, v_texCoord) * v_color;
}

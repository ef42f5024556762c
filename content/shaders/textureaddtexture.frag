#version 100
// Two textures added, the second lighting up the first, faded by the vertex alpha.
precision mediump float;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 base = texture2D(u_texture0, v_texCoord);
    vec4 light = texture2D(u_texture1, v_texCoord);
    gl_FragColor = vec4(min(base.rgb + light.rgb * light.a, vec3(1.0)), base.a * v_color.a);
}
